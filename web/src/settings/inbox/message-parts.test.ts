import { expect, it } from "vitest";
import { messageParts } from "./message-parts";

it.each([
  ["no address", "plain text", [{ text: "plain text" }]],
  [
    "address mid-sentence, trailing full stop kept as text",
    "See https://a.example/x. Bye",
    [{ text: "See " }, { text: "https://a.example/x", url: "https://a.example/x" }, { text: ". Bye" }],
  ],
  [
    "Chinese punctuation after the address",
    "访问https://b.example/路径。",
    [{ text: "访问" }, { text: "https://b.example/路径", url: "https://b.example/路径" }, { text: "。" }],
  ],
  ["other schemes stay text", "javascript:alert(1) file:///etc/passwd", [{ text: "javascript:alert(1) file:///etc/passwd" }]],
])("%s", (_name, text, parts) => {
  expect(messageParts(text)).toEqual(parts);
});
