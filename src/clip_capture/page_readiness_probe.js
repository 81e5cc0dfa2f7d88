// The clipper's readiness probe, evaluated in an outside page's top document: its value is
// {ready, signin, captcha, title, href, textLen, articleLen}, or the same with `error` when it throws.
(() => {
  try {
    const collapse = (s) => String(s || '').replace(/\s+/g, ' ');
    const title = (document.title || '').trim();
    const href = location.href || '';
    const text = document.body ? collapse(document.body.innerText) : '';
    const lengthOf = (selector) => {
      const el = document.querySelector(selector);
      return el ? collapse(el.innerText).length : 0;
    };
    const articleLen = lengthOf('.RichText,.Post-RichText,.Article-RichText');
    const mainLen = lengthOf('article,[role=main],main');
    const captchaSignal = /验证码|安全验证|人机验证|滑动验证|captcha/i.test(title) || /请完成安全验证|人机验证/.test(text.slice(0, 300));
    let modal = document.querySelector('.signFlowModal');
    if (!modal) {
      const wrapper = document.querySelector('.Modal-wrapper');
      if (wrapper && /登录|注册/.test(wrapper.innerText || '')) modal = wrapper;
    }
    const wantsSignin = !!modal || (/\/(signin|login|passport)(\?|\/|$)/i.test(href) && text.length < 600);
    const ready =
      document.readyState === 'complete' &&
      (articleLen >= (wantsSignin ? 300 : 120) || (!wantsSignin && mainLen >= 300) || (!wantsSignin && text.length >= 300));
    return {
      ready,
      signin: wantsSignin && !ready,
      captcha: captchaSignal && !ready,
      title,
      href,
      textLen: text.length,
      articleLen,
    };
  } catch (e) {
    const error = e && e.message !== undefined ? String(e.message) : String(e);
    return { ready: false, signin: false, captcha: false, title: '', href: '', textLen: 0, error };
  }
})();
