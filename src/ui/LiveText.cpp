/*
 * Copies the result of `source` into the text, doing nothing while either is unset.
 */
#include "ui/LiveText.h"

#include "platform/ui/Widgets.h"

void LiveText::Update() {
  if (text && source) text->text = source();
}

void LiveText::Inspect(kg::FieldVisitor& v) {
  v.Field("text", text);
}
