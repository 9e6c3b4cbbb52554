#pragma once
// What the driver sees of the screens and how it touches them: element paths,
// the visibility rule, and the pointer delivered to the game.
//
// An element path is `WindowName/child/path`: the window's node is the node
// named WindowName right under one of the interface root's four layers (a
// window's template "ui/Win_" + name is instantiated as a node of that name),
// and each later part names a child of the one before. A part `name#k` is the
// k-th child of that name (from 0), for copies made at run time; `name` alone
// is `name#0`. Paths starting with `scene:` name the tower's world overlays
// (`scene:floor.N/...`, `scene:floor.N.ui/...`, `scene:lock/...`,
// `scene:collect/...`) and are resolved by FindSceneElement.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"
#include "game/core/Game.h"

namespace engine::ui {
class UIRoot;
}

namespace sim {

// The reference screen that `tap` and `drag` coordinates are written in.
inline constexpr glm::vec2 kReferenceScreen{750.0f, 1334.0f};

// The game's interface root, following the game's screen size and laid out;
// null when the game has none.
engine::ui::UIRoot* UiRoot(game::Game& game);

// The element at `path`, or null.
engine::Node* FindElement(game::Game& game, std::string_view path);
// The world overlays' elements (`path` without "scene:"): the tower's views
// answer here as they come; null until then.
engine::Node* FindSceneElement(game::Game& game, std::string_view path);
// The path FindElement resolves back to `node`, for naming what covers a
// press; the node's own name when it lies under no window.
std::string PathOf(const engine::Node& node);

// Shown to the player: active in the hierarchy, not faded out (its canvas
// groups and its graphic's colour), some of it on screen and not clipped
// away by a mask above it.
bool IsVisible(game::Game& game, const engine::Node& node);
// The screen pixel (origin bottom-left, y up) a press on `node` lands on: the
// centre of its part that is on screen and not clipped; none when no part is.
std::optional<glm::vec2> PressPoint(game::Game& game, const engine::Node& node);

// A point of the reference screen (origin top left, y down) on the game's
// screen, in pixels, origin bottom-left, y up.
glm::vec2 ReferenceToScreen(game::Game& game, glm::vec2 reference);

// The pointer as a player's finger moves it, in screen pixels (y up).
void PointerDown(game::Game& game, glm::vec2 screen);
void PointerMove(game::Game& game, glm::vec2 screen);
void PointerUp(game::Game& game, glm::vec2 screen);

// The screen point of a shown cube of the lowest falling product of floor
// `floorId`; none while no product of that floor is falling (product bodies
// answer here as they come).
std::optional<glm::vec2> FallingProductPoint(game::Game& game, std::int32_t floorId);

}  // namespace sim
