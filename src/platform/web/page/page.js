// Puts the page together: the screen on its canvas under the page's title, the input
// handlers, the live region, the end's button.
(function () {
  var title = document.title || 'qordox';
  document.getElementById('title').textContent = title;
  var canvas = document.getElementById('canvas');
  canvas.setAttribute('aria-label', title);
  var screen = document.getElementById('screen');
  qxAnnouncer.attach(document.getElementById('announce'));
  qxScreen.attach(document.getElementById('screen-box'), screen, canvas,
                  document.getElementById('rows'));
  qxInput.attach(screen, document.getElementById('keys'), document.getElementById('typing'));
  qxScreen.watchFrames(function (rows, cursorVisible) { qxInput.typingWanted(cursorVisible); });
  document.getElementById('start-again').addEventListener('click', qxEnd.startAgain);
})();
