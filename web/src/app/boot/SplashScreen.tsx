// The full-window splash shown while a signed-in page starts; fades out once it is ready.

export function SplashScreen({ fading }: { fading: boolean }) {
  return (
    <div className="boot-splash" data-fading={fading || undefined} aria-hidden={fading || undefined}>
      <img src="/full-logo.webp" width={88} height={88} alt="" draggable={false} />
      <span className="boot-splash-name">quilvane</span>
    </div>
  );
}
