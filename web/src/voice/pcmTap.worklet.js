// The "pcm-tap" processor: runs on the audio rendering thread, posts a copy of channel 0 of every
// render quantum to the page and never stops on its own. Copied into the build unchanged.
/* global registerProcessor, AudioWorkletProcessor */
class PcmTap extends AudioWorkletProcessor {
  process(inputs) {
    const channel = inputs[0] && inputs[0][0];
    if (channel && channel.length > 0) this.port.postMessage(channel.slice(0));
    return true;
  }
}

registerProcessor("pcm-tap", PcmTap);
