// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"

#include <cstdint>

class TGroupBox;

// A check box; its transfer word is 1 when checked and 0 when not.
class TCheckBox : public TControl
{
public:
    TCheckBox(TWindow* parent, int id, TGroupBox* group = nullptr);

    void Bind(uint16_t& state) { m_state = &state; }
    void Transfer(TransferDirection direction) override;
    bool IsBound() const override { return m_state != nullptr; }
    void Attached() override;

    // BF_CHECKED (1) or BF_UNCHECKED (0).
    unsigned GetCheck() const;
    void SetCheck(unsigned state);

private:
    TGroupBox* m_group;
    uint16_t* m_state = nullptr;
};

inline constexpr unsigned BF_UNCHECKED = 0;
inline constexpr unsigned BF_CHECKED = 1;
