/*
 * Keeps a reference to the button given to Initialize and hands it back through Button().
 */
#include "viewkit/UIButtonTransition.h"

#include "viewkit/UIButton.h"

namespace Corvane::FrameworkUI {

// The parameter hides the field of the same name, so `this->` is what makes the assignment reach
// the field.
void UIButtonTransition::Initialize(UIButton& button) { this->button = &button; }

UIButton* UIButtonTransition::Button() const { return button.Get(); }

} // namespace Corvane::FrameworkUI
