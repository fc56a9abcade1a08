// Every action in one include, for code that builds many of them.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/action/Composite.h"
#include "engine/action/DisplayActions.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
