// Puts the page together: the screen on its canvas, the input handlers, the end's button.
(function () {
  var screen = document.getElementById('screen');
  qxScreen.attach(document.getElementById('canvas'), document.getElementById('rows'));
  qxInput.attach(screen, document.getElementById('keys'));
  document.getElementById('start-again').addEventListener('click', qxEnd.startAgain);
})();
