/*
 * Reads and writes two on/off settings directly in local save, with no copy in memory; both count
 * as on until saved.
 */
#include "extras/SettingsMgr.h"

#include "app/LocalSave.h"

namespace extras {

bool SettingsMgr::OpenMusic() const { return app::LocalSave::GetBool("OpenMusic", true); }
void SettingsMgr::SetOpenMusic(bool on) { app::LocalSave::SetBool("OpenMusic", on); }
bool SettingsMgr::OpenVirate() const { return app::LocalSave::GetBool("OpenVirate", true); }
void SettingsMgr::SetOpenVirate(bool on) { app::LocalSave::SetBool("OpenVirate", on); }

}  // namespace extras
