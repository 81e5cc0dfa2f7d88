// The signed-in shell of the main window and the inner frame of the memo-list pages.
export { RootLayout } from "./RootLayout";
export { MainLayout } from "./MainLayout";
