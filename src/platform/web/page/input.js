// The page's input for the program: keys, paste, the soft keyboard's typing, pointer, wheel,
// touch and the on-page key buttons go to the program's entry points (web_exports.cpp), and a
// waiting program is woken. Keys the program does not read stay the browser's.
var qxInput = (function () {
  var MOD_CTRL = 1, MOD_ALT = 2, MOD_SHIFT = 4, MOD_META = 8;
  var WHEEL_PIXELS_PER_NOTCH = 50, WHEEL_LINES_PER_NOTCH = 1;
  var waiter = null, wheelRest = 0, touchY = null, touchRest = 0, lastKeyAt = 0, ended = false;
  var touchMoved = false, typing = null;
  var coarsePointer = window.matchMedia('(pointer: coarse)');
  // Wheel notches and swiped rows not yet handed over: one at each of the program's waits, so
  // that each scrolls a line, as a notch does in the terminal.
  var pendingSteps = [];

  function withString(text, call) {
    var length = lengthBytesUTF8(text) + 1, at = _malloc(length);
    stringToUTF8(text, at, length);
    try { return call(at); } finally { _free(at); }
  }

  // Resolves the program's wait, if it is waiting.
  function wake() {
    if (waiter !== null) {
      var resolve = waiter;
      waiter = null;
      resolve();
    }
  }

  function handOver(taken) {
    if (taken) wake();
    return taken;
  }

  function nextInput(timeoutMs) {
    return new Promise(function (resolve) {
      waiter = resolve;
      if (timeoutMs >= 0) setTimeout(wake, timeoutMs);
      handOverStep();
    });
  }

  function handOverStep() {
    while (waiter !== null && pendingSteps.length > 0) {
      var step = pendingSteps.shift();
      handOver(step.wheel ? _qx_wheel(step.sign) === 1 : _qx_swipe(step.sign) === 1);
    }
  }

  function addSteps(count, wheel) {
    for (var i = 0; i < Math.abs(count); i++) {
      pendingSteps.push({ wheel: wheel, sign: Math.sign(count) });
    }
    handOverStep();
  }

  // A busy program's pause: events queued meanwhile are handled, then the program goes on.
  var busyPauses = 0, pauseWatchers = [];
  function letPageRun() {
    busyPauses++;
    pauseWatchers.forEach(function (watch) { watch(busyPauses); });
    return new Promise(function (resolve) { setTimeout(resolve, 0); });
  }

  function modifiers(event) {
    return (event.ctrlKey ? MOD_CTRL : 0) | (event.altKey ? MOD_ALT : 0) |
           (event.shiftKey ? MOD_SHIFT : 0) | (event.metaKey ? MOD_META : 0);
  }

  // `at`: when the key was pressed (the event's time stamp), for the benchmark.
  function sendKey(name, mods, at) {
    if (ended) return false;
    lastKeyAt = at || performance.now();
    return handOver(withString(name, function (at) { return _qx_key(at, mods) === 1; }));
  }

  function sendText(text) {
    if (!ended && text) handOver(withString(text, function (at) { return _qx_paste(at) === 1; }));
  }

  // Ctrl-A selects the screen's text (and nothing else of the page), for Ctrl-C to copy.
  function selectScreenText() {
    var range = document.createRange();
    range.selectNodeContents(document.getElementById('rows'));
    window.getSelection().removeAllRanges();
    window.getSelection().addRange(range);
  }

  function onKeyDown(event) {
    if (event.isComposing) return;
    // A focused button takes Enter and Space as its own press.
    if (event.target.tagName === 'BUTTON' && (event.key === 'Enter' || event.key === ' ')) return;
    if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'a') {
      selectScreenText();
      event.preventDefault();
      return;
    }
    if (sendKey(event.key, modifiers(event), event.timeStamp)) event.preventDefault();
  }

  function onPaste(event) {
    var text = (event.clipboardData || window.clipboardData).getData('text');
    event.preventDefault();
    sendText(text);
  }

  // The soft keyboard's typing reaches the hidden input (its keys name no key the program
  // reads): what it typed goes as a paste does, and the input is emptied again.
  function takeTyped() {
    var text = typing.value;
    typing.value = '';
    sendText(text);
  }

  function onTypingInput(event) {
    if (!event.isComposing) takeTyped();
  }

  // An input method's deletion or line break with nothing typed is Backspace or Enter.
  function onTypingBeforeInput(event) {
    var key = event.inputType === 'deleteContentBackward' ? 'Backspace' :
              event.inputType === 'insertLineBreak' ? 'Enter' : null;
    if (key !== null && typing.value === '') {
      event.preventDefault();
      sendKey(key, 0);
    }
  }

  function showSoftKeyboard() {
    if (!ended && document.activeElement !== typing) typing.focus({ preventScroll: true });
  }

  // On a touch screen, the soft keyboard comes up while the program waits for typed text
  // (it shows the cursor then) and goes away after.
  function typingWanted(wanted) {
    if (!coarsePointer.matches) return;
    if (wanted) {
      showSoftKeyboard();
    } else if (document.activeElement === typing) {
      typing.blur();
    }
  }

  // Motion without a button scrolls; a drag with a button held selects the rows' text.
  function onPointerMove(event) {
    if (ended || event.pointerType === 'touch' || event.buttons !== 0) return;
    var cell = qxScreen.cellAt(event.clientX, event.clientY);
    if (cell === null) { _qx_pointer_left(); return; }
    handOver(_qx_pointer(cell.col, cell.row) === 1);
  }

  function onWheel(event) {
    if (event.ctrlKey) return;  // Ctrl and the wheel, or a touchpad's pinch: the browser's zoom
    event.preventDefault();
    if (ended) return;
    var perNotch = event.deltaMode === 0 ? WHEEL_PIXELS_PER_NOTCH : WHEEL_LINES_PER_NOTCH;
    wheelRest += event.deltaY;
    var notches = Math.trunc(wheelRest / perNotch);
    if (notches === 0 && event.deltaY !== 0 && Math.abs(wheelRest) >= perNotch / 2) {
      notches = Math.sign(wheelRest);  // a short flick still scrolls
    }
    wheelRest -= notches * perNotch;
    if (notches !== 0) addSteps(notches, true);
  }

  function onTouchStart(event) {
    if (event.touches.length !== 1) { touchY = null; return; }
    touchY = event.touches[0].clientY;
    touchRest = 0;
    touchMoved = false;
  }

  // A vertical swipe: every row's height the finger moves is one row of motion.
  function onTouchMove(event) {
    if (touchY === null || event.touches.length !== 1) return;
    event.preventDefault();
    var y = event.touches[0].clientY;
    touchRest += y - touchY;
    touchY = y;
    var rows = Math.trunc(touchRest / qxScreen.rowHeight());
    touchRest -= rows * qxScreen.rowHeight();
    if (rows !== 0) touchMoved = true;
    if (rows !== 0 && !ended) addSteps(rows, false);
  }

  // A tap on the screen (a touch that scrolled nothing) chooses the menu's item under it, or
  // else brings up the soft keyboard; the mouse events a tap would give after it are not
  // wanted, as they would take the focus back.
  function onTouchEnd(event) {
    if (event.type === 'touchend' && touchY !== null && !touchMoved && !ended) {
      event.preventDefault();
      var touch = event.changedTouches[0];
      var cell = touch ? qxScreen.cellAt(touch.clientX, touch.clientY) : null;
      if (cell === null || !handOver(_qx_tap(cell.col, cell.row) === 1)) showSoftKeyboard();
    }
    touchY = null;
  }

  function attach(screen, buttons, typingInput) {
    typing = typingInput;
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('paste', onPaste);
    typing.addEventListener('input', onTypingInput);
    typing.addEventListener('compositionend', takeTyped);
    typing.addEventListener('beforeinput', onTypingBeforeInput);
    screen.addEventListener('pointermove', onPointerMove);
    screen.addEventListener('pointerleave', function () { if (!ended) _qx_pointer_left(); });
    screen.addEventListener('wheel', onWheel, { passive: false });
    screen.addEventListener('touchstart', onTouchStart, { passive: true });
    screen.addEventListener('touchmove', onTouchMove, { passive: false });
    screen.addEventListener('touchend', onTouchEnd);
    screen.addEventListener('touchcancel', onTouchEnd);
    buttons.querySelectorAll('button[data-key]').forEach(function (button) {
      // Pressing a button keeps the keyboard where it was.
      button.addEventListener('pointerdown', function (event) { event.preventDefault(); });
      // A button takes one press: the focus leaves it (Tab still goes on from it), so that
      // the Enter or Space typed next goes to the program and does not press it again.
      button.addEventListener('click', function () {
        if (document.activeElement === button) button.blur();
        sendKey(button.dataset.key, 0);
      });
    });
  }

  return {
    attach: attach, nextInput: nextInput, sendKey: sendKey, letPageRun: letPageRun,
    typingWanted: typingWanted,
    watchPauses: function (watch) { pauseWatchers.push(watch); },
    busyPauses: function () { return busyPauses; },
    stop: function () {
      ended = true;
      typing.blur();
    },
    waiting: function () { return waiter !== null; },
    lastKeyAt: function () { return lastKeyAt; }
  };
})();
