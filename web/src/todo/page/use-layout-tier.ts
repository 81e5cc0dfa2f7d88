// Which layout the to-do page uses: narrow below 768 px, or on a touch device that is not a tablet
// surface (at least 600 × 600 px); wide otherwise. Follows resizes live.
import { useBreakpoint, useIsTouchDevice, useMediaQuery } from "../../kit";
import type { TodoTier } from "../view/todo-view";

export function todoLayoutTier(md: boolean, touch: boolean, tablet: boolean): TodoTier {
  return !md || (touch && !tablet) ? "narrow" : "wide";
}

export function useTodoLayoutTier(): TodoTier {
  const md = useBreakpoint("md");
  const touch = useIsTouchDevice();
  const tablet = useMediaQuery("(min-width: 600px) and (min-height: 600px)");
  return todoLayoutTier(md, touch, tablet);
}
