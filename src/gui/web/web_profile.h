#pragma once
// The one web profile of the configurator window and the 3D preview: its cache, cookies and
// storage in the user's temp folder + "ZB+", made at first use and kept until the program ends.
class QWebEngineProfile;

namespace zembrix {

QWebEngineProfile* InitVKOrgBrowserEdge();

} // namespace zembrix
