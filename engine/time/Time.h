#pragma once
// Game time, real time and the frame count of one world. The world advances them once per frame; the
// windowed loop passes measured real time, the headless loop the fixed step for both.
namespace engine {

class Time {
public:
    double GetTime() const { return _time; }
    float GetDeltaTime() const { return _deltaTime; }
    double GetRealtimeSinceStartup() const { return _realTime; }
    float GetUnscaledDeltaTime() const { return _unscaledDelta; }
    long GetFrameCount() const { return _frameCount; }
    float GetTimeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
    float GetFixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float s) { _fixedDeltaTime = s; }
    int GetTargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Called by the world at the start of a frame.
    void Advance(double dt, double realDt) {
        ++_frameCount;
        _unscaledDelta = static_cast<float>(realDt);
        _realTime += realDt;
        _deltaTime = static_cast<float>(dt * _timeScale);
        _time += dt * _timeScale;
    }

private:
    double _time = 0;
    double _realTime = 0;
    float _deltaTime = 0;
    float _unscaledDelta = 0;
    long _frameCount = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = 1.0f / 60.0f;
    int _targetFrameRate = 60;
};

}  // namespace engine
