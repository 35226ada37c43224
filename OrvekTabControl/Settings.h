// Fixed settings of the tab control component.
#pragma once

// The component's web site, answered by the published Homepage property.
inline constexpr const char* OrvekTabHomepage = "https://www.orvek.example/tabcontrol";
