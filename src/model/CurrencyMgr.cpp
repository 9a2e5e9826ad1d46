#include "model/CurrencyMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/ToolMgr.h"
#include "app/Util.h"
#include "model/Money.h"

namespace model {

void CurrencyMgr::Init() { m_gold = ReadSavedMoney(app::LocalSave::GetString(GOLD, "0"), GOLD); }

void CurrencyMgr::SetGold(double value)
{
    if (!ToFiniteMoney(value, "Gold"))
        return;
    const double old = m_gold;
    m_gold = RoundMoney(value);
    app::LocalSave::SetString(GOLD, app::FormatNumber(m_gold, "0"));
    // The change is taken from the unrounded value, as the listeners expect.
    app::Send::SendMsg(app::SendType::GoldChange, {value - old, m_gold});
}

}  // namespace model
