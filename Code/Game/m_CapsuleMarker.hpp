#pragma once

/// Part of the data model; no system uses it.
struct m_CapsuleMarker {};
