// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TControl.h"

TControl::TControl(TWindow* parent, int id) : TWindow(parent, id) {}
