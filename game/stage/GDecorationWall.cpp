// Back-wall segments.
#include "stage/GDecorationWall.h"

#include "stage/ObjectCodes.h"

namespace DenGame {

// Creates a wall segment from a frame and nudges it upwards on entry, so its position, object id
// and type must be set before it joins a running scene.
engine::Ref<GDecorationWall> GDecorationWall::create(const std::string& frameName)
{
    return withFrame(new GDecorationWall, frameName, kAnchorCentre);
}

void GDecorationWall::onEnter()
{
    GDecoration::onEnter();
    const unsigned int code = getObjectId();
    // Either condition gives the same single lift: a small segment of type 2 at y = 200 goes to
    // 204, not 208.
    if (code == ObjectCode::kWallLeftSmall || code == ObjectCode::kWallRightSmall || getObjectType() >= 2)
        setPositionY(position().y + 4);
}

} // namespace DenGame
