#pragma once

// Where Qt 6.4's accessibility tells a screen reader less than our windows show, set right once
// for every window. Each window calls installAccessibilityFixes() as it is built; calls after
// the first change nothing.
//
// - Every QLineEdit is read whole (ports/widgets/lineeditaccessible.h).
// - A QLineEdit that Tab reaches selects its text as it hears of the focus, before Qt tells a
//   screen reader of the focus; Orca 43 then takes the field's caret event for the focus, without
//   a word, and stays silent on the field's first visit. The field hears of the focus one turn of
//   the event loop later, after Qt has told of it.
// - A QLineEdit that the focus leaves drops its selection, and may have its caret put back at
//   its start, without a word to a screen reader: Orca 43 would say "Text unselected." on every
//   move from field to field.
// - An item view that takes the focus with a current item tells of that item, not of itself.
// - While a menu is open, the focus widget of the window behind it is not told: the menu's
//   chosen item is. Menu items are told by their own accessible objects
//   (ports/widgets/menuitemaccessible.h).
// - The page stack inside a QTabWidget is a nameless "layered pane" that Orca speaks on every
//   return to a page; it is a plain filler instead, which screen readers pass over.

void installAccessibilityFixes();
