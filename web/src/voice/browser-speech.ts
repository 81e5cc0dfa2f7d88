// The page's own speech recognition, the live text of a plain browser when the service's live
// connection is not there.

export interface SpeechResult {
  transcript: string;
  isFinal: boolean;
}

interface RecognitionResultList {
  length: number;
  [index: number]: { isFinal: boolean; 0: { transcript: string } };
}

interface Recognition {
  continuous: boolean;
  interimResults: boolean;
  lang: string;
  maxAlternatives: number;
  onresult: ((event: { resultIndex: number; results: RecognitionResultList }) => void) | null;
  onerror: ((event: unknown) => void) | null;
  start(): void;
  stop(): void;
  abort(): void;
}

type RecognitionClass = new () => Recognition;

function recognitionClass(): RecognitionClass | undefined {
  const page = globalThis as { SpeechRecognition?: RecognitionClass; webkitSpeechRecognition?: RecognitionClass };
  return page.SpeechRecognition ?? page.webkitSpeechRecognition;
}

export class BrowserSpeechRecognizer {
  private recognition: Recognition | undefined;
  private index = 0;
  constructor(private readonly onResult: (result: SpeechResult) => void) {}

  static isSupported(): boolean {
    return recognitionClass() !== undefined;
  }

  start(): void {
    const Class = recognitionClass();
    if (!Class || this.recognition) return;
    const recognition = new Class();
    recognition.continuous = true;
    recognition.interimResults = true;
    recognition.lang = "zh-CN";
    recognition.maxAlternatives = 1;
    recognition.onresult = (event) => {
      for (let i = Math.max(this.index, event.resultIndex); i < event.results.length; i++) {
        const result = event.results[i];
        if (!result) continue;
        this.onResult({ transcript: result[0].transcript, isFinal: result.isFinal });
        if (result.isFinal) this.index = i + 1;
      }
    };
    recognition.onerror = (event) => console.error("Speech recognition error:", event);
    recognition.start();
    this.recognition = recognition;
  }

  stop(): void {
    this.recognition?.stop();
    this.recognition = undefined;
    this.index = 0;
  }

  cancel(): void {
    this.recognition?.abort();
    this.recognition = undefined;
    this.index = 0;
  }
}
