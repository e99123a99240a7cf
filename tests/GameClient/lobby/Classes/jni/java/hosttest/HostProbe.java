package hosttest;

/** The test library's natives that drive and read the client (HostProbe.cpp). */
final class HostProbe {
    private HostProbe() {}

    static native void listenToTheAgent();
    // The bridge calls that did not answer as they should, "" when all did.
    static native String callEveryHostMethod();
    static native String agentUser();
    static native String agentEvents();
    static native String runningScene();
    static native boolean isAnimating();
}
