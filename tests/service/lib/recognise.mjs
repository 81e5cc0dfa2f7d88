// English speech recognition of one recording, for the double's batch transcription: the recording
// (WAV, MP4/AAC, WebM/Opus, whatever GStreamer decodes) is converted to the 16 kHz 16-bit mono WAV the
// recogniser reads, then recognised. Any failure (a tool missing, a recording it cannot decode, a
// recogniser that hangs) comes to "", and the caller answers its script instead.
import { execFile } from "node:child_process";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";

const STEP_TIMEOUT_MS = 20_000;

/** Runs a tool; answers its standard output, or undefined when it failed. @param {string} file @param {string[]} args */
const run = (file, args) =>
  new Promise((resolve) =>
    execFile(
      file,
      args,
      { timeout: STEP_TIMEOUT_MS, maxBuffer: 1 << 20 },
      (error, stdout) => resolve(error ? undefined : String(stdout)),
    ),
  );

/**
 * The words heard in a recording, or "" when none were or recognition could not run.
 * @param {Buffer} bytes
 * @returns {Promise<string>}
 */
export async function recognise(bytes) {
  if (bytes.length === 0) return "";
  const dir = await mkdtemp(join(tmpdir(), "double-speech-"));
  try {
    const source = join(dir, "recording");
    const wav = join(dir, "speech.wav");
    await writeFile(source, bytes);
    const converted = await run("gst-launch-1.0", [
      "-q",
      "filesrc",
      `location=${source}`,
      "!",
      "decodebin",
      "!",
      "audioconvert",
      "!",
      "audioresample",
      "!",
      "audio/x-raw,format=S16LE,rate=16000,channels=1",
      "!",
      "wavenc",
      "!",
      "filesink",
      `location=${wav}`,
    ]);
    if (converted === undefined) return "";
    const heard = await run("pocketsphinx_continuous", [
      "-infile",
      wav,
      "-logfn",
      "/dev/null",
    ]);
    return (heard ?? "").split("\n").map((line) => line.trim()).filter(Boolean).join(" ");
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}
