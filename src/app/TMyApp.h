#pragma once

#include "framework/TApplication.h"

class TMyApp : public TApplication
{
public:
    TMyApp() : TApplication("Datelark", "org.datelark.Datelark") {}

    void InitMainWindow() override;
};
