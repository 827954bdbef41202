#pragma once

#include "framework/TApplication.h"

class TMyApp : public TApplication
{
public:
    TMyApp() : TApplication("Datelark") {}

    void InitMainWindow() override;
};
