/*
 * Passes the back key straight to the host platform.
 */
#include "flow/CBaseLayer.h"

#include "platform/CPlatformUtility.h"

void CBaseLayer::keyBackClicked() { CPlatformUtility::onBackKeyPushed(); }
