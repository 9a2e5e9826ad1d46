/*
 * Fetches the text for langKey, fills in langValue and writes the result to the Text on the same
 * object, listening for LangChange only while enabled.
 */
#include "app/LangProxy.h"

#include "app/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "refdata/RefLanguage.h"

namespace app {

void LangProxy::Apply()
{
    if (auto* label = gameObject->GetComponent<engine::Text>())
        label->text = FormatWithValues(refdata::RefLanguage::GetValue(langKey, isDynamic), langValue);
}

void LangProxy::OnEnable() { subs.Add<&LangProxy::OnLangChange>(SendType::LangChange, this); }

void LangProxy::OnDisable() { subs.Clear(); }

void LangProxy::OnLangChange(Payload) { Apply(); }

}  // namespace app
