/*
 * Passes the stored value to whichever device is current when called.
 */
#include "app/OrientationHandler.h"

#include "platform/services/Device.h"

void OrientationHandler::operator()(MainDisplayPage& /*sender*/) const {
  Device::Current().SetOrientation(value_);
}
