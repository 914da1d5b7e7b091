#pragma once

namespace Engine::Rendering {

// What the renderer did for one frame. CPU times are the main thread's own CPU time (not wall time),
// so a driver that rasterises on worker threads, or a swap that waits for the display, is not counted.
struct RenderStats {
    int Frame = 0;              // the engine frame these figures belong to
    int SceneDrawCalls = 0;     // sky, meshes, particles and sprites
    int UiDrawCalls = 0;        // canvases, blur passes included
    int SceneInstances = 0;     // mesh and particle instances drawn
    int Sprites = 0;
    int UiTriangles = 0;
    int TextureUploads = 0;     // UI textures sent to the GPU this frame (first use or changed)
    double BuildMicroseconds = 0;  // gathering the scene and the UI into buffers
    double SubmitMicroseconds = 0; // uploading those buffers and issuing the draws

    double CpuMicroseconds() const { return BuildMicroseconds + SubmitMicroseconds; }

    // The figures of the last frame rendered by this process; zeros before the first.
    static const RenderStats& Last();
    static void Publish(const RenderStats& stats);
};

} // namespace Engine::Rendering
