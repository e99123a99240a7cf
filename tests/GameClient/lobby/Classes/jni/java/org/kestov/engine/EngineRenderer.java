package org.kestov.engine;

/** The engine's host-side renderer: the natives a GL surface's renderer calls. */
public class EngineRenderer {
    public static native void nativeSetPaths(String resourceRoot, String writablePath);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
