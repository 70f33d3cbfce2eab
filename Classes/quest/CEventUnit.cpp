/*
 * Hands out an empty entry, autoreleased, so a keeper must retain it.
 */
#include "quest/CEventUnit.h"

CEventUnit* CEventUnit::create() { return static_cast<CEventUnit*>((new CEventUnit())->autorelease()); }
