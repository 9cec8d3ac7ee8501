// GuideMgr: out of line so the header needs only a forward declaration of GuideStep.
#include "tutorial/GuideMgr.hpp"

#include "tutorial/GuideStep.hpp"

GuideMgr::GuideMgr() = default;
GuideMgr::~GuideMgr() = default;
