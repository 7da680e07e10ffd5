// What the browser tests read back: the cells and cursor of the last frame, whether the
// program waits for input, and what it rang and printed.
window.qordoxTest = {
  cells: function () { return Array.from(qxScreen.cells()); },
  cursor: function () { return qxScreen.cursor(); },
  waiting: function () { return qxInput.waiting(); },
  // The pauses a busy program makes for the page; `watch(count)` is called at each.
  busyPauses: function () { return qxInput.busyPauses(); },
  watchPauses: function (watch) { qxInput.watchPauses(watch); },
  framesShown: function () { return qxScreen.framesShown(); },
  // Times in milliseconds since navigation started.
  firstFrameAt: function () { return qxScreen.firstFrameAt(); },
  lastFrameAt: function () { return qxScreen.lastFrameAt(); },
  lastKeyAt: function () { return qxInput.lastKeyAt(); },
  blinking: function () { return qxScreen.blinking(); },
  bell: function () { return qxBell.counts(); },
  printJobs: function () { return qxPrinter.jobs(); },
  endStatus: function () { return qxEnd.status(); },
  // The screen's rows at each paint that the program waited for (a file saved, a job printed).
  paintedRows: function () { return qxScreen.paintedRows(); },
  rowsText: function () { return document.getElementById('rows').textContent; },
  // The messages told through the live region, in order.
  announced: function () { return qxAnnouncer.announced(); }
};
