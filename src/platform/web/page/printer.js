// Printing through the browser's print dialog: the job's text as pages, parted at its form
// feeds, in a part of the page that only printing shows.
var qxPrinter = (function () {
  var jobs = [];

  function pagesOf(text) {
    var pages = text.split('\f');
    if (pages.length > 1 && pages[pages.length - 1] === '') pages.pop();
    return pages;
  }

  function print(text) {
    var pages = pagesOf(text);
    jobs.push(pages);
    var area = document.getElementById('print-area');
    area.textContent = '';
    pages.forEach(function (page) {
      var pre = document.createElement('pre');
      pre.className = 'print-page';
      pre.textContent = page;
      area.appendChild(pre);
    });
    // After the program has closed its notice and gone back to waiting.
    setTimeout(function () { window.print(); }, 0);
  }

  return { print: print, jobs: function () { return jobs.slice(); } };
})();
