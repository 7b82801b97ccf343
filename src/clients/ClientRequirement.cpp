/*
 * Shows a field visitor the three level requirements, each under its own name.
 */
#include "clients/ClientRequirement.h"

#include "platform/base/FieldVisitor.h"

void ClientRequirement::Inspect(kg::FieldVisitor& v) {
  v.Field("armMaxLevel", armMaxLevel);
  v.Field("legMaxLevel", legMaxLevel);
  v.Field("bodyMaxLevel", bodyMaxLevel);
}
