#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Engine {

// A perspective camera looking along its transform's forward axis. Screen points are in pixels with the
// origin at the top left, as windows and taps report them.
class Camera : public Component {
public:
    float FieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearClip, float farClip) {
        _near = nearClip;
        _far = farClip;
    }
    Color Background() const { return _background; }
    void SetBackground(Color c) { _background = c; }

    // Projection helpers; `behind` reports a point behind the camera.
    Vector2 WorldToScreenPoint(Vector3 world, Vector2 screenSize, bool* behind = nullptr) const;
    void ScreenPointToRay(Vector2 screenPoint, Vector2 screenSize, Vector3& origin, Vector3& direction) const;
    // Column-major 4x4 matrices for a renderer.
    void ViewMatrix(float out[16]) const;
    void ProjectionMatrix(float aspect, float out[16]) const;

private:
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 500;
    Color _background = Color::Hex(0x2B3A42);
};

} // namespace Engine
