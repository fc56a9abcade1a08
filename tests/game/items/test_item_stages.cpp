// Every item's fixture stage is cleared by its solution, the item used up on the way.
#include "game/app/PlayerTestSupport.h"
#include "game/obstacles/BlastTestSupport.h"

namespace {

using playertest::PlayerTest;

class ItemStageSolution : public PlayerTest, public testing::WithParamInterface<const char*> { };

TEST_P(ItemStageSolution, ClearsTheStage)
{
    expectSolutionClears(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ItemStageSolution,
    testing::Values("items_mattress", "items_digger", "items_prism", "items_drone", "items_blocker",
        "items_icetank"));

} // namespace
