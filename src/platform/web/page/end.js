// The end of the program: what the terminal leaves (the screen down to its last row that is
// not blank, the farewell line in its colours), and an offer to start again.
var qxEnd = (function () {
  var status = null;

  function show(exitStatus) {
    status = exitStatus;
    qxInput.stop();
    qxScreen.freeze();
    document.body.classList.add('ended');
    var again = document.getElementById('start-again');
    again.hidden = false;
    again.focus();
  }

  function startAgain() { location.reload(); }

  return {
    show: show, startAgain: startAgain,
    status: function () { return status; }
  };
})();
