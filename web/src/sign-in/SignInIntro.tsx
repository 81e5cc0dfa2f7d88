// The first view of the sign-in page: the product's promise, the main button and the other methods.
import type { ReactNode } from "react";
import { useT } from "../kit";
import { BrandLogo, useInstanceBrand } from "./AuthHeader";

export interface IntroMethod {
  key: string;
  button: ReactNode;
}

export function SignInIntro({ onStart, methods, agreement }: { onStart(): void; methods: IntroMethod[]; agreement: ReactNode }) {
  const t = useT();
  const { title, logo } = useInstanceBrand();
  return (
    <section className="signin-intro">
      <BrandLogo src={logo} />
      <h2 className="signin-headline">
        <span>{t("auth.intro-title-1")}</span>
        <span>{t("auth.intro-title-2")}</span>
      </h2>
      <p className="signin-beats">{t("auth.intro-beats")}</p>
      <p className="signin-tagline">{t("auth.intro-tagline")}</p>
      <h1 className="signin-sr-only">{title}</h1>
      <div className="signin-cards" aria-hidden="true">
        <div className="signin-card" data-when="then">
          <span className="signin-card-when">{t("auth.intro-then")}</span>
          <p>{t("auth.intro-then-question")}</p>
          <span className="signin-card-note">{t("auth.intro-then-note")}</span>
        </div>
        <div className="signin-card" data-when="now">
          <span className="signin-card-when">{t("auth.intro-now")}</span>
          <p>{t("auth.intro-now-question")}</p>
        </div>
      </div>
      <p className="signin-turn">
        <span>{t("auth.intro-turn-1")}</span>
        <span>{t("auth.intro-turn-2")}</span>
      </p>
      <button type="button" className="signin-button" data-size="lg" onClick={onStart}>
        {t("auth.start-recording")}
      </button>
      {methods.length > 0 && (
        <>
          <div className="signin-divider">
            <span>{t("auth.other-sign-in-methods")}</span>
          </div>
          <div className="signin-methods">
            {methods.map((m) => (
              <span key={m.key} data-method={m.key}>
                {m.button}
              </span>
            ))}
          </div>
        </>
      )}
      {agreement}
    </section>
  );
}
