// The logo and title of the instance, with a line under them.
import { useInstance } from "../frame/session";

const FALLBACK_LOGO = "/icon-192.png";

export function useInstanceBrand(): { title: string; logo: string } {
  const custom = useInstance().generalSetting.customProfile;
  return { title: custom?.title || "quilvane", logo: custom?.logoUrl || "/icon.svg" };
}

/** The instance's logo; the bundled icon when the address does not load. */
export function BrandLogo({ src }: { src: string }) {
  return (
    <img
      className="signin-logo"
      src={src}
      alt=""
      width={56}
      height={56}
      onError={(e) => {
        if (!e.currentTarget.src.endsWith(FALLBACK_LOGO)) e.currentTarget.src = FALLBACK_LOGO;
      }}
    />
  );
}

export function AuthHeader({ subtitle }: { subtitle: string }) {
  const { title, logo } = useInstanceBrand();
  return (
    <header className="signin-header">
      <BrandLogo src={logo} />
      <h1 className="signin-title">{title}</h1>
      <p className="signin-subtitle">{subtitle}</p>
    </header>
  );
}
