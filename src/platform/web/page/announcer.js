// Tells a screen reader of the program's messages through the page's polite live region: each
// time one of them comes up on the screen, it is announced once.
var qxAnnouncer = (function () {
  // The boxes that tell of something done or refused: the search's end, the printer, and the
  // export's start and end.
  var MESSAGES = ['End of Search!', 'Printer not ready!', 'Creating ASCII DoX...',
                  'All done, ASCII.DOX Created in current dir.'];
  var region = null, shown = [], announced = [];

  function attach(regionElement) { region = regionElement; }

  function announce(message) {
    announced.push(message);
    // A new element each time, so that the same message twice is read twice.
    var line = document.createElement('p');
    line.textContent = message;
    region.replaceChildren(line);
  }

  // `rows`: the screen's text as just shown (every frame, so compared with the last).
  function frameShown(rows) {
    var now = MESSAGES.filter(function (message) { return rows.indexOf(message) >= 0; });
    now.forEach(function (message) {
      if (shown.indexOf(message) < 0 && region !== null) announce(message);
    });
    shown = now;
  }

  return {
    attach: attach, frameShown: frameShown,
    announced: function () { return announced.slice(); }
  };
})();
