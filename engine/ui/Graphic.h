#pragma once
// Base of everything an interface canvas draws. A graphic keeps its mesh in its node's local
// space and rebuilds it only when marked dirty (vertices) before the canvas is drawn; its
// material is refreshed when the material is marked dirty. Derived graphics fill the mesh in
// OnPopulateMesh.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class Texture;

/// What the canvas renderer keeps for one graphic besides its mesh: a colour tint (driven by
/// selectable transitions) and an optional alpha texture.
struct CanvasRendererState {
  Color color{1.0f};
  std::shared_ptr<Texture> alphaTexture;
};

class Graphic : public UIBehaviour {
 public:
  Graphic();

  const Color& GetColor() const { return color_; }
  /// Marks the vertices dirty when the colour changes.
  void SetColor(const Color& color);
  /// Whether pointer ray casts can hit this graphic.
  bool raycastTarget = true;

  /// An explicitly assigned material, or null for the default.
  const std::shared_ptr<Material>& MaterialOverride() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material);
  /// The material used for drawing: the assigned one, else the toolkit default (may be null
  /// before the renderer exists, which means "the default interface shader").
  virtual std::shared_ptr<Material> GetMaterial() const { return material_; }
  /// The texture drawn (null: plain white).
  virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

  void SetAllDirty();
  void SetVerticesDirty();
  void SetMaterialDirty();
  void SetLayoutDirty();
  bool VerticesDirty() const { return verticesDirty_; }
  bool MaterialDirty() const { return materialDirty_; }

  /// Rebuilds the mesh (when its vertices are dirty) and the material state (when dirty).
  void Rebuild();
  /// The mesh of the last rebuild, in local space.
  const VertexHelper& Mesh() const { return mesh_; }

  /// The rectangle meshes are built in (the rect transform's rectangle).
  Rect GetPixelAdjustedRect() const;
  /// The canvas this graphic is drawn on (nearest canvas above), or null.
  Canvas* GetCanvas() const;
  /// Draw order within its canvas from the last canvas update (higher is on top); -1 when not
  /// drawn.
  int depth = -1;
  /// Product of the canvas-group alphas above this graphic from the last canvas update.
  float groupAlpha = 1.0f;

  /// True when the pointer at `screenPoint` is not rejected by a raycast filter or a canvas
  /// group on this node or above. The rectangle test is done by the caller.
  virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;
  /// Resizes the rectangle to the natural size of the content (images: sprite size).
  virtual void SetNativeSize() {}

  /// Tints towards `target` over `duration` seconds (0: at once). Without `useAlpha` the tint's
  /// alpha stays as it is.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  /// Fades the tint's alpha only.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  CanvasRendererState& GetCanvasRenderer() { return canvasRenderer_; }
  const CanvasRendererState& GetCanvasRenderer() const { return canvasRenderer_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

 protected:
  /// Fills `vh` with the mesh; the default is one quad over the rectangle in the colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  /// Pushes material-related state to the canvas renderer (alpha texture and the like).
  virtual void UpdateMaterial() {}
  /// Makes room in the mesh for `quads` quads, for a graphic that knows it draws more than one.
  void ReserveMesh(size_t quads) { mesh_.ReserveQuads(quads); }

  Color color_{1.0f};

 private:
  std::shared_ptr<Material> material_;
  VertexHelper mesh_;
  CanvasRendererState canvasRenderer_;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  // Tint fade in progress.
  Color fadeFrom_{1.0f};
  Color fadeTo_{1.0f};
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  bool fadeIgnoreTimeScale_ = true;
  bool fading_ = false;
};

}  // namespace engine
