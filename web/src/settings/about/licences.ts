// The open-source components the interface is built on, with their licences.
const MIT = `Permission is hereby granted, free of charge, to any person obtaining a copy of this software and associated documentation files (the "Software"), to deal in the Software without restriction, including without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.`;

export interface Licence {
  name: string;
  role: string;
  copyright: string[];
  note?: string;
  licence: string;
  text: string;
  source: string;
}

export const LICENCES: Licence[] = [
  {
    name: "React",
    role: "UI",
    copyright: ["Copyright (c) Meta Platforms, Inc. and affiliates."],
    licence: "MIT",
    text: MIT,
    source: "https://github.com/facebook/react/blob/main/LICENSE",
  },
  {
    name: "React Router",
    role: "Routing",
    copyright: [
      "Copyright (c) React Training LLC 2015-2019",
      "Copyright (c) Remix Software Inc. 2020-2021",
      "Copyright (c) Shopify Inc. 2022-2023",
    ],
    licence: "MIT",
    text: MIT,
    source: "https://github.com/remix-run/react-router/blob/main/LICENSE.md",
  },
  {
    name: "TanStack Query",
    role: "Server data cache",
    copyright: ["Copyright (c) 2021-present Tanner Linsley"],
    licence: "MIT",
    text: MIT,
    source: "https://github.com/TanStack/query/blob/main/LICENSE",
  },
  {
    name: "i18next",
    role: "Localization",
    copyright: ["Copyright (c) 2025 i18next"],
    licence: "MIT",
    text: MIT,
    source: "https://github.com/i18next/i18next/blob/master/LICENSE",
  },
  {
    name: "CodeMirror",
    role: "Editor",
    copyright: ["Copyright (C) 2018-2021 by Marijn Haverbeke <marijn@haverbeke.berlin> and others"],
    licence: "MIT",
    text: MIT,
    source: "https://github.com/codemirror/dev/blob/main/LICENSE",
  },
  {
    name: "SQLite",
    role: "Local database",
    copyright: ["The authors disclaim copyright to this source code."],
    note: "Public domain",
    licence: "Public Domain",
    text: "The author disclaims copyright to this source code. In place of a legal notice, here is a blessing: May you do good and not evil.",
    source: "https://sqlite.org/copyright.html",
  },
];
