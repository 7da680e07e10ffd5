// Tells a screen reader of the program's messages through the page's polite live region: the
// program announces each message box as it puts it up (pc::announce), every time it does.
var qxAnnouncer = (function () {
  var region = null, announced = [];

  function attach(regionElement) { region = regionElement; }

  function announce(message) {
    announced.push(message);
    if (region === null) return;
    // A new element each time, so that the same message twice is read twice.
    var line = document.createElement('p');
    line.textContent = message;
    region.replaceChildren(line);
  }

  return {
    attach: attach, announce: announce,
    announced: function () { return announced.slice(); }
  };
})();
