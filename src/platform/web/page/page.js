// Puts the page together: the screen on its canvas under the page's title, the input
// handlers, the live region, the end's button, the fold of the key buttons.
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
  // The key buttons and the help, where they fold away (landscape on a small phone).
  var fold = document.getElementById('fold-keys');
  fold.addEventListener('pointerdown', function (event) { event.preventDefault(); });
  fold.addEventListener('click', function () {
    fold.setAttribute('aria-expanded', document.body.classList.toggle('keys-unfolded'));
  });
})();
