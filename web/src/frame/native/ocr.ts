// Text recognition of an image (inside the shell while offline).
import { invoke } from "./bridge";

export const recognizeText = (imageBase64: string) => invoke<unknown>("plugin:quilvane-ocr|recognize_text", { imageBase64 });
