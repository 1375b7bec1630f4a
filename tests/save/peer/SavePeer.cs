// An independent reader and writer of the save file: the standard BinaryFormatter, driven by
// the save tests to check that our files read there and that its files read in the game.
//
//   mono SavePeer.exe read FILE            prints the file as one JSON object
//   mono SavePeer.exe write VARIANT FILE   writes one of the graphs below
//   mono SavePeer.exe bench N              times encoding and decoding a 50-container save
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Peer.Model {

[Serializable]
public class SavedDataContainer {
    public int hash;
    public string json;
    public bool Restored { get; set; }
    [NonSerialized] public object saveObject;
}

[Serializable]
public class GlobalSave {
    public SavedDataContainer[] saveObjects;
    public List<SavedDataContainer> saveObjectsList;
    public float gameTime;
    public DateTime lastExitTime;
    public float lastFlushTime;
    public float Time { get; set; }
}

// Our files name their classes after the game; the peer's classes have their own names. They
// meet on the member lists, so the type names are mapped by their last part.
sealed class AnyNamespaceBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName.StartsWith("System.Collections.Generic.List`1[[") && typeName.Contains("SavedDataContainer,"))
            return typeof(List<SavedDataContainer>);
        if (typeName.EndsWith("SavedDataContainer[]")) return typeof(SavedDataContainer[]);
        if (typeName.EndsWith("SavedDataContainer")) return typeof(SavedDataContainer);
        if (typeName.EndsWith("GlobalSave")) return typeof(GlobalSave);
        return null;
    }
}

static class Json {
    public static string Str(string s) {
        if (s == null) return "null";
        var b = new StringBuilder("\"");
        foreach (char c in s) {
            if (c == '"' || c == '\\') b.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7E) b.AppendFormat("\\u{0:x4}", (int)c);
            else b.Append(c);
        }
        return b.Append('"').ToString();
    }
    public static string Num(float f) { return f.ToString("R", CultureInfo.InvariantCulture); }
}

public static class SavePeer {
    static GlobalSave Read(string path) {
        var formatter = new BinaryFormatter { Binder = new AnyNamespaceBinder() };
        using (var f = File.OpenRead(path)) return (GlobalSave)formatter.Deserialize(f);
    }

    static bool SameContainers(GlobalSave g) {
        if (g.saveObjects == null || g.saveObjectsList == null) return g.saveObjects == null && g.saveObjectsList == null;
        if (g.saveObjects.Length != g.saveObjectsList.Count) return false;
        for (int i = 0; i < g.saveObjects.Length; i++)
            if (!ReferenceEquals(g.saveObjects[i], g.saveObjectsList[i])) return false;
        return true;
    }

    static string Describe(GlobalSave g) {
        var b = new StringBuilder("{");
        b.Append("\"gameTime\":").Append(Json.Num(g.gameTime));
        b.Append(",\"lastFlushTime\":").Append(Json.Num(g.lastFlushTime));
        b.Append(",\"time\":").Append(Json.Num(g.Time));
        b.Append(",\"lastExitTimeTicks\":").Append(g.lastExitTime.Ticks);
        b.Append(",\"lastExitTimeKind\":").Append((int)g.lastExitTime.Kind);
        b.Append(",\"sameContainers\":").Append(SameContainers(g) ? "true" : "false");
        b.Append(",\"arrayLength\":").Append(g.saveObjects == null ? -1 : g.saveObjects.Length);
        b.Append(",\"containers\":[");
        var list = g.saveObjectsList ?? new List<SavedDataContainer>();
        for (int i = 0; i < list.Count; i++) {
            var c = list[i];
            if (i > 0) b.Append(',');
            b.Append("{\"hash\":").Append(c.hash).Append(",\"json\":").Append(Json.Str(c.json));
            b.Append(",\"restored\":").Append(c.Restored ? "true" : "false").Append('}');
        }
        return b.Append("]}").ToString();
    }

    static SavedDataContainer C(int hash, string json, bool restored) {
        return new SavedDataContainer { hash = hash, json = json, Restored = restored };
    }

    // The graphs the tests expect; keep in step with the table in SaveInteropTest.cpp.
    static GlobalSave Variant(string name) {
        var g = new GlobalSave { gameTime = 12.25f, lastFlushTime = 3.5f, Time = 7.75f,
                                 lastExitTime = new DateTime(2025, 11, 30, 21, 15, 42, DateTimeKind.Local).AddTicks(1234567) };
        string shared = "{\"value\":42}";
        switch (name) {
            case "basic":
                g.saveObjectsList = new List<SavedDataContainer>(8);
                g.saveObjectsList.Add(C(1594891052, shared, true));
                g.saveObjectsList.Add(C(-649854631, null, false));
                g.saveObjectsList.Add(C(371857150, shared, true));
                break;
            case "wide":
                g.saveObjectsList = new List<SavedDataContainer>(600);
                for (int i = 0; i < 300; i++) g.saveObjectsList.Add(C(i * 7919 - 1000, "{\"n\":" + i + ",\"pad\":\"" + new string('x', i) + "\"}", i % 2 == 0));
                break;
            case "unicode":
                g.saveObjectsList = new List<SavedDataContainer>();
                g.saveObjectsList.Add(C(5, "{\"value\":\"caf\u00e9 \u2713 \ud83d\ude00\"}", true));
                break;
            case "empty":
                g.saveObjectsList = new List<SavedDataContainer>();
                break;
            case "nulls":
                g.saveObjectsList = null;
                g.saveObjects = null;
                return g;
            default: throw new ArgumentException("unknown variant " + name);
        }
        g.saveObjects = g.saveObjectsList.ToArray();
        return g;
    }

    static GlobalSave Bench() {
        var g = Variant("empty");
        g.saveObjectsList = new List<SavedDataContainer>();
        for (int i = 0; i < 50; i++)
            g.saveObjectsList.Add(C(i * 104729, "{\"levelNumber\":" + i + ",\"coins\":12345,\"lives\":5,\"name\":\"record number " + i + " of fifty\",\"on\":true}", true));
        g.saveObjects = g.saveObjectsList.ToArray();
        return g;
    }

    static void RunBench(int n) {
        var g = Bench();
        var formatter = new BinaryFormatter();
        var stream = new MemoryStream();
        formatter.Serialize(stream, g);
        byte[] bytes = stream.ToArray();
        for (int i = 0; i < n / 10 + 1; i++) { stream.SetLength(0); formatter.Serialize(stream, g); formatter.Deserialize(new MemoryStream(bytes)); }
        var w = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) { stream.SetLength(0); formatter.Serialize(stream, g); }
        double encode = w.Elapsed.TotalMilliseconds * 1000.0 / n;
        w.Restart();
        for (int i = 0; i < n; i++) formatter.Deserialize(new MemoryStream(bytes));
        double decode = w.Elapsed.TotalMilliseconds * 1000.0 / n;
        Console.WriteLine("{{\"bytes\":{0},\"encodeMicroseconds\":{1},\"decodeMicroseconds\":{2}}}", bytes.Length,
                          encode.ToString("F1", CultureInfo.InvariantCulture), decode.ToString("F1", CultureInfo.InvariantCulture));
    }

    public static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "read") { Console.WriteLine(Describe(Read(args[1]))); return 0; }
            if (args.Length == 3 && args[0] == "write") {
                using (var f = File.Create(args[2])) new BinaryFormatter().Serialize(f, Variant(args[1]));
                return 0;
            }
            if (args.Length == 2 && args[0] == "bench") { RunBench(int.Parse(args[1])); return 0; }
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: SavePeer.exe read FILE | write VARIANT FILE | bench N");
        return 2;
    }
}
}
