// A page of its own window (quick memo, note window): it lives outside the root element, so it
// applies the account's typography itself.
import { useTypography } from "../../settings/typography/useTypography";
import { LazyPage } from "./LazyPage";

export function WindowPage({ page }: { page: Parameters<typeof LazyPage>[0]["page"] }) {
  useTypography();
  return <LazyPage page={page} quiet />;
}
