// The room the page gives the screen: the window's width, and its height below what stands
// above the screen (the turn hint), with and without what stands below it (the key buttons,
// the help, the offer to start again; `fullHeight` leaves out what may go below the window). Measured from the window and those elements, never
// from the screen's own box, so that sizing the screen does not change the room.
var qxRoom = (function () {
  var slot = null, scrollbarWidth = null;

  // Width of a classic scrollbar (0 where scrollbars overlay the page), measured once.
  function scrollbar() {
    if (scrollbarWidth === null) {
      var probe = document.createElement('div');
      probe.style.cssText = 'position:absolute;top:-200px;width:100px;height:100px;overflow:scroll';
      document.body.appendChild(probe);
      scrollbarWidth = probe.offsetWidth - probe.clientWidth;
      probe.remove();
    }
    return scrollbarWidth;
  }

  function inFlow(element) {
    if (element.offsetParent === null && getComputedStyle(element).position !== 'fixed') {
      return false;  // not shown
    }
    var position = getComputedStyle(element).position;
    return position !== 'absolute' && position !== 'fixed';
  }

  function outerHeight(element) {
    var style = getComputedStyle(element);
    return element.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }

  // What stands below the screen, in CSS pixels.
  function below() {
    var height = 0;
    for (var element = slot.nextElementSibling; element; element = element.nextElementSibling) {
      if (inFlow(element)) height += outerHeight(element);
    }
    return height;
  }

  // `screenHeight(width, height)`: the screen's height for a room. The page scrolls when the
  // screen and what stands below it are taller than the window: the width then loses a
  // classic scrollbar's.
  function measure(screenHeight) {
    var main = slot.parentElement, style = getComputedStyle(main);
    var sides = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight) +
                parseFloat(getComputedStyle(slot).paddingRight);
    var top = slot.offsetTop, bottom = parseFloat(style.paddingBottom);
    var height = document.documentElement.clientHeight - top - bottom;
    // The key buttons unfolded on purpose are to be seen: they then stand in the window.
    var unfolded = document.body.classList.contains('keys-unfolded');
    var room = { width: window.innerWidth - sides, height: height - below(),
                 fullHeight: unfolded ? height - below() : height };
    if (screenHeight(room) > room.height) {
      room.width -= scrollbar();
    }
    return room;
  }

  // Calls `changed` whenever the room may have changed: a resize, a turn, a zoom, and what
  // stands below the screen changing its size (the help opened, the buttons folded).
  function watch(slotElement, changed) {
    slot = slotElement;
    var observer = new ResizeObserver(changed);
    for (var element = slot.parentElement.firstElementChild; element;
         element = element.nextElementSibling) {
      if (element !== slot) observer.observe(element);
    }
    window.addEventListener('resize', changed);
  }

  return { watch: watch, measure: measure };
})();
