#pragma once

#include "framework/TControl.h"

class TGroupBox : public TControl
{
public:
    TGroupBox(TWindow* parent, int id);
};
