#include "engine/platform/SafeArea.h"

#include <emscripten.h>

namespace engine {

namespace {

// The page knows its safe area only through CSS: a hidden fixed element padded by
// env(safe-area-inset-*) (non-zero only with viewport-fit=cover) reports it in CSS pixels. The
// insets are turned into the canvas's drawing-buffer pixels and measured from the canvas's own
// box, which a wide window centres away from the edges. Read again only when the viewport
// changes, so a frame costs four lookups.
EM_JS(void, gd_read_safe_area, (float* out), {
  var cache = Module['gdSafeArea'];
  if (!cache) {
    cache = Module['gdSafeArea'] = {dirty : true, values : [ 0, 0, 0, 0 ]};
    var mark = function() { cache.dirty = true; };
    window.addEventListener('resize', mark);
    window.addEventListener('orientationchange', mark);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', mark);
  }
  if (cache.dirty) {
    cache.dirty = false;
    var probe = document.getElementById('gd-safe-area-probe');
    if (!probe) {
      probe = document.createElement('div');
      probe.id = 'gd-safe-area-probe';
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
                            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
                            'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px);';
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var top = parseFloat(style.paddingTop) || 0, right = parseFloat(style.paddingRight) || 0;
    var bottom = parseFloat(style.paddingBottom) || 0, left = parseFloat(style.paddingLeft) || 0;
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var box = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, right : innerWidth, bottom : innerHeight, width : innerWidth, height : innerHeight};
    var sx = canvas && box.width > 0 ? canvas.width / box.width : (window.devicePixelRatio || 1);
    var sy = canvas && box.height > 0 ? canvas.height / box.height : (window.devicePixelRatio || 1);
    var w = document.documentElement.clientWidth || innerWidth, h = document.documentElement.clientHeight || innerHeight;
    cache.values = [
      Math.max(0, top - box.top) * sy, Math.max(0, right - (w - box.right)) * sx,
      Math.max(0, bottom - (h - box.bottom)) * sy, Math.max(0, left - box.left) * sx
    ];
  }
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = cache.values[i];
});

}  // namespace

SafeAreaInsets CurrentSafeArea() {
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  gd_read_safe_area(values);
  return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

// The page's own insets win: a browser has no desktop option to stand in for them.
void SetSafeAreaOverride(const SafeAreaInsets&) {}

}  // namespace engine
