<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Music</name>
    <message>
        <source>Music Out Limit:</source>
        <translation>音乐限幅：</translation>
    </message>
    <message>
        <source>OPT</source>
        <translation>光纤</translation>
    </message>
    <message>
        <source>EXCITER:  </source>
        <translation>激励开关：</translation>
    </message>
</context>
<context>
    <name>SubwooferOut</name>
    <message>
        <source>SUB MIC ON VOL</source>
        <translation>超低演唱音量：</translation>
    </message>
    <message>
        <source>SUB Invert</source>
        <translation>超低相位：</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>SUB VOL:</source>
        <translation>超低音量：</translation>
    </message>
    <message>
        <source>SUB MIC ON VOL</source>
        <translation>超低演唱音量：</translation>
    </message>
    <message>
        <source>SUB Invert</source>
        <translation>超低相位：</translation>
    </message>
    <message>
        <source>Music Out Limit:</source>
        <translation>音乐限幅：</translation>
    </message>
    <message>
        <source>EXCITER:</source>
        <translation>激励开关：</translation>
    </message>
</context>
</TS>
