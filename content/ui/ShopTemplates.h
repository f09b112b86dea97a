#pragma once
// The car shop's object templates: the dialog ("DialogShop"), its slot ("DialogShopItem"), its
// page of nine slots ("DialogShopGroup") and its page indicator ("DialogShopGroupIndicator"),
// each registered under its pool key. Layouts are in reference units of a 1080 x 1920 screen.

#include <array>
#include <string_view>

namespace engine {
class Node;
class Templates;
}  // namespace engine

namespace Morvane::Utils {
class PoolerPart;
}

namespace content {

/// Keys of the shop templates, which are also their pool keys.
inline constexpr std::array<std::string_view, 4> SHOP_TEMPLATES{"DialogShop", "DialogShopItem", "DialogShopGroup",
                                                                "DialogShopGroupIndicator"};

/// Registers the shop templates (an existing registration is replaced).
void RegisterShopTemplates(engine::Templates& templates);

/// Registers the shop templates with the engine and gives `dialogPools` a pool for each: one
/// ready shop, and room for every slot, page and indicator of the car table. Call it while the
/// pools' scene is being built, before the part is created; on a part that is already running
/// the pools are made at once, without ready copies.
void AddShopPools(Morvane::Utils::PoolerPart& dialogPools);

/// The builders; each fills the template's root `root`.
void BuildShopTemplate(engine::Node& root);
void BuildShopItemTemplate(engine::Node& root);
void BuildShopPageTemplate(engine::Node& root);
void BuildShopIndicatorTemplate(engine::Node& root);

}  // namespace content
