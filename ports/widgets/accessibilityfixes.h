#pragma once

// Where Qt 6.4's accessibility tells a screen reader less than our windows show, set right once
// for every window. Each window calls installAccessibilityFixes() as it is built; calls after
// the first change nothing.
//
// - Every QLineEdit is read whole (ports/widgets/lineeditaccessible.h).
// - A QLineEdit that takes the focus sends its caret and selection events before Qt tells of the
//   focus; Orca 43 then takes the field for the focus without a word and stays silent on a
//   field's first visit. The focus is told before the field hears of it (Qt tells it again
//   afterwards, which changes nothing).
// - The page stack inside a QTabWidget is a nameless "layered pane" that Orca speaks on every
//   return to a page; it is a plain filler instead, which screen readers pass over.

void installAccessibilityFixes();
