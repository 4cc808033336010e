#pragma once
// The one web profile of the configurator window and the 3D preview: its cache, cookies and
// storage in the user's cache folder + "ZB+" (a folder of the user's own, owner-only), made at
// first use and kept until the program ends.
#include <QString>

class QWebEngineProfile;

namespace zembrix {

// The profile's folder, made when missing: the user's cache folder + "ZB+", or a fresh private
// folder beside it when that name is taken by anything but an owner-only folder of the user's.
// Empty when none can be made; the profile then keeps everything in memory.
QString WebProfileFolder();

QWebEngineProfile* InitVKOrgBrowserEdge();

} // namespace zembrix
