/*
 * Defines the virtual destructor through which the hub deletes its facade.
 */
#include "services/AdsBase.h"

AdsBase::~AdsBase() = default;
