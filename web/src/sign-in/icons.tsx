// The few line icons of the sign-in pages.
const stroke = { fill: "none", stroke: "currentColor", strokeWidth: 1.8, strokeLinecap: "round", strokeLinejoin: "round" } as const;

export function EyeIcon({ crossed }: { crossed: boolean }) {
  return (
    <svg width="18" height="18" viewBox="0 0 24 24" aria-hidden="true" {...stroke}>
      <path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z" />
      <circle cx="12" cy="12" r="3" />
      {crossed && <path d="M4 4l16 16" />}
    </svg>
  );
}

export function LockIcon() {
  return (
    <svg width="22" height="22" viewBox="0 0 24 24" aria-hidden="true" {...stroke}>
      <rect x="5" y="11" width="14" height="10" rx="2" />
      <path d="M8 11V8a4 4 0 0 1 8 0v3" />
    </svg>
  );
}

export function KeyIcon() {
  return (
    <svg width="22" height="22" viewBox="0 0 24 24" aria-hidden="true" {...stroke}>
      <circle cx="8" cy="15" r="4" />
      <path d="M11 12l9-9M16 7l3 3" />
    </svg>
  );
}

export function WechatIcon({ size = 22 }: { size?: number }) {
  return (
    <svg width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" {...stroke}>
      <path d="M9.5 4C5.4 4 2 6.8 2 10.2c0 1.9 1 3.6 2.7 4.8L4 17.5l2.8-1.5c.8.2 1.7.4 2.7.4" />
      <path d="M22 14.2c0-2.9-2.8-5.2-6.3-5.2s-6.2 2.3-6.2 5.2 2.8 5.2 6.2 5.2c.7 0 1.4-.1 2.1-.3l2.3 1.2-.6-2c1.5-1 2.5-2.4 2.5-4.1z" />
    </svg>
  );
}

export function AppleIcon() {
  return (
    <svg width="22" height="22" viewBox="0 0 24 24" aria-hidden="true" {...stroke}>
      <path d="M16 3c-1.2.1-2.6.9-3.3 2-.7 1-.9 2.2-.8 3 1.3.1 2.6-.7 3.3-1.8.7-1 1-2.2.8-3.2z" />
      <path d="M12 8.5c-1.1 0-2.2-.8-3.4-.8C6 7.7 4 9.9 4 13.2 4 17 6.6 21 8.6 21c1 0 1.6-.7 3.4-.7s2.3.7 3.4.7c2 0 3.6-3.2 4.1-4.6-1.8-.8-2.9-2.5-2.9-4.4 0-1.7.9-3.1 2.3-3.9-.9-1.2-2.3-1.9-3.7-1.9-1.3 0-2.2.8-3.2.8z" />
    </svg>
  );
}
