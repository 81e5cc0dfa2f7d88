(function () {
  // The WeChat QR view's page script, run at the start of every document of the view's top frame.
  // The quoted placeholder on the next line, the script's only one, becomes the page's background colour.
  var BG = '__BG__';
  var overlay = null;
  var quickApplied = false;

  function important(el, name, value) {
    el.style.setProperty(name, value, 'important');
  }
  function noSpace(text) {
    return (text || '').replace(/\s/g, '');
  }
  function hiddenStyle(cs) {
    return cs.display === 'none' || cs.visibility === 'hidden' || parseFloat(cs.opacity) === 0;
  }

  function lockViewport(forQuick) {
    var root = document.documentElement;
    var body = document.body;
    if (root) {
      important(root, 'overflow', 'hidden');
      important(root, 'scrollbar-width', 'none');
      if (!forQuick) important(root, 'height', '100%');
    }
    if (body) {
      important(body, 'overflow', 'hidden');
      important(body, 'margin', '0');
      if (forQuick) body.style.removeProperty('height');
      else important(body, 'height', '100%');
    }
    var holder = document.head || root;
    if (holder && !document.getElementById('quilvane-no-scrollbar')) {
      var style = document.createElement('style');
      style.id = 'quilvane-no-scrollbar';
      style.textContent =
        'html,body{overflow:hidden!important;}::-webkit-scrollbar{display:none!important;width:0!important;height:0!important;}';
      holder.appendChild(style);
    }
  }

  function visible(el) {
    if (!el) return false;
    var box = el.getBoundingClientRect();
    if (box.width < 80 || box.height < 80) return false;
    for (var node = el; node; node = node.parentElement) if (hiddenStyle(getComputedStyle(node))) return false;
    return true;
  }

  function findQr() {
    var images = document.getElementsByTagName('img');
    for (var i = 0; i < images.length; i++) {
      if ((images[i].getAttribute('src') || '').indexOf('qrcode') !== -1 && visible(images[i])) return images[i];
    }
    return null;
  }

  function ownText(el) {
    var text = '';
    for (var node = el.firstChild; node; node = node.nextSibling) if (node.nodeType === 3) text += node.nodeValue;
    return noSpace(text);
  }

  function findQuickButton() {
    var all = document.querySelectorAll('button,a,div,span');
    for (var i = 0; i < all.length; i++) {
      var el = all[i];
      if (noSpace(el.innerText || el.textContent) !== '微信快捷登录') continue;
      var box = el.getBoundingClientRect();
      if (box.width < 80 || box.height < 24) continue;
      var cs = getComputedStyle(el);
      if (cs.display === 'none' || cs.visibility === 'hidden') continue;
      return el;
    }
    return null;
  }

  function findAvatar() {
    var best = null;
    var bestArea = -1;
    var images = document.getElementsByTagName('img');
    for (var i = 0; i < images.length; i++) {
      if ((images[i].getAttribute('src') || '').toLowerCase().indexOf('qrcode') !== -1) continue;
      var box = images[i].getBoundingClientRect();
      if (box.width < 40 || box.width > 160 || box.height < 40 || box.height > 160) continue;
      if (box.width * box.height > bestArea) {
        best = images[i];
        bestArea = box.width * box.height;
      }
    }
    return best;
  }

  function quickVisible() {
    return !!(findQuickButton() || findAvatar());
  }

  var BRACKET_TITLE = /^「[^」]{1,24}」$/u;
  function isBracketTitleWrap(el) {
    return ownText(el) === '「」' && BRACKET_TITLE.test(noSpace(el.textContent));
  }
  function hide(el) {
    important(el, 'display', 'none');
  }

  function hideQuickChrome() {
    var all = document.querySelectorAll('div,p,span,h1,h2,h3,h4,strong,label,li,section,header');
    for (var i = 0; i < all.length; i++) {
      var el = all[i];
      if (el.closest('button,a')) continue;
      var text = ownText(el);
      if (!text) {
        if (el.children.length) continue;
        text = noSpace(el.textContent);
      }
      if (
        text.indexOf('使用微信扫一扫登录') !== -1 ||
        text.indexOf('使用微信快捷登录') !== -1 ||
        text.indexOf('奎尔梵') !== -1 ||
        BRACKET_TITLE.test(text)
      ) {
        hide(el.parentElement && isBracketTitleWrap(el.parentElement) ? el.parentElement : el);
      }
    }
    var rest = document.querySelectorAll('div,p,span,h1,h2,h3,h4,strong,label');
    for (var j = 0; j < rest.length; j++) {
      if (getComputedStyle(rest[j]).display === 'none') continue;
      if (isBracketTitleWrap(rest[j]) || ownText(rest[j]) === '「」') hide(rest[j]);
    }
  }

  function removeOverlay() {
    if (overlay && overlay.parentNode) overlay.parentNode.removeChild(overlay);
    overlay = null;
  }

  function compactQuick() {
    var body = document.body;
    if (!body) return;
    lockViewport(true);
    body.style.removeProperty('transform');
    hideQuickChrome();
    var top = Infinity;
    var bottom = -Infinity;
    [findAvatar(), findQuickButton()].forEach(function (el) {
      if (!el) return;
      var box = el.getBoundingClientRect();
      top = Math.min(top, box.top);
      bottom = Math.max(bottom, box.bottom);
    });
    bottom += 40;
    var shift = -80;
    if (isFinite(top) && isFinite(bottom) && bottom > top) {
      var targetTop = Math.max(8, (window.innerHeight - (bottom - top)) / 2);
      shift = Math.round(targetTop - top);
    }
    important(body, 'transform', 'translateY(' + shift + 'px)');
    quickApplied = true;
  }

  function restoreQuick() {
    if (!quickApplied || !document.body) return;
    document.body.style.removeProperty('transform');
    quickApplied = false;
  }

  function showQr(image) {
    lockViewport(false);
    if (overlay) return;
    overlay = document.createElement('div');
    overlay.setAttribute('data-quilvane-overlay', 'qr');
    important(overlay, 'position', 'fixed');
    important(overlay, 'inset', '0');
    important(overlay, 'z-index', '2147483647');
    important(overlay, 'background', BG);
    important(overlay, 'overflow', 'hidden');
    var copy = document.createElement('img');
    copy.alt = '';
    copy.src = image.currentSrc || image.src;
    copy.setAttribute(
      'style',
      'position:absolute!important;left:50%!important;top:50%!important;' +
        'transform:translate(-50%,-50%)!important;width:200px!important;height:200px!important;max-width:none!important;',
    );
    overlay.appendChild(copy);
    document.body.appendChild(overlay);
  }

  function tick() {
    if (quickVisible()) {
      removeOverlay();
      var button = quickApplied ? findQuickButton() : null;
      if (button) {
        var box = button.getBoundingClientRect();
        if (box.top >= 4 && box.bottom <= window.innerHeight - 4) {
          setTimeout(tick, 300);
          return;
        }
      }
      compactQuick();
      setTimeout(tick, 200);
      return;
    }
    restoreQuick();
    lockViewport(false);
    var qr = findQr();
    if (qr) showQr(qr);
    else removeOverlay();
    setTimeout(tick, 100);
  }

  tick();
  document.addEventListener('DOMContentLoaded', tick);
})();
