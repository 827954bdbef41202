#include "framework/TControl.h"

TControl::TControl(TWindow* parent, int id) : TWindow(parent, id) {}
